#include "core/secret_text.h"

#include <new>
#include <optional>
#include <span>
#include <utility>

namespace paylog {

SecretText SecretText::fromUtf8(std::string_view utf8Text, LackingCharacters& unheld) {
    std::optional<LockedBytes> room = LockedBytes::allocate(utf8Text.size());
    if (!room) throw std::bad_alloc();
    SecretText secret;
    secret.bytes_ = std::move(*room);
    secret.size_ = gbkInto(
        utf8Text, std::span(reinterpret_cast<char*>(secret.bytes_.data()), secret.bytes_.size()),
        unheld);
    return secret;
}

SecretText::SecretText(SecretText&& other) noexcept
    : bytes_(std::move(other.bytes_)), size_(std::exchange(other.size_, 0)) {}

SecretText& SecretText::operator=(SecretText&& other) noexcept {
    if (this != &other) {
        bytes_ = std::move(other.bytes_);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

}  // namespace paylog
