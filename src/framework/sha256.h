// SHA-256 sums of file contents, as `sha256sum` writes them (64 lower-case hexadecimal digits).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace wh {

class Sha256 {
  public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Update(std::string_view bytes);
    // The sum of everything given so far, in hexadecimal; the sum is then started afresh.
    std::string HexDigest();

  private:
    struct Context;
    std::unique_ptr<Context> context_;
};

}  // namespace wh
