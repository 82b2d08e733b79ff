#include <cstdio>

int main() {
    std::puts("wageharbour " WH_VERSION);
    return 0;
}
