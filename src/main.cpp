// wageharbour: the suite's binary.
#include "suite_main.h"

int main(int argc, char** argv) {
    return wh::RunCommandLine(argc, argv);
}
