/*
 * Restores a stored text by shifting each non-blank character up by its position: A in third place
 * becomes D.
 */
#include "framework/scramble.h"

namespace wh {

std::string Unscramble(std::string_view stored) {
    std::string plain(stored);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] == ' ') continue;
        plain[i] = static_cast<char>(static_cast<unsigned char>(plain[i]) + i + 1);
    }
    return plain;
}

}  // namespace wh
