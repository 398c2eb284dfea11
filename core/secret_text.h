#pragma once
// A password as the program holds it: GBK bytes, like a Text, but in locked
// memory (never swapped to disk) that is overwritten when the password is
// replaced or goes. It cannot be copied, only moved to the one place that
// keeps it, and it lends its bytes as a TextView where they are needed.

#include <cstddef>
#include <string_view>

#include "core/locked_bytes.h"
#include "core/text.h"

namespace paylog {

class SecretText {
  public:
    SecretText() = default;  // the empty password
    // The GBK of what the user typed (UTF-8), converted straight into locked
    // memory; characters GBK lacks are left out and added to `unheld`.
    // Throws std::bad_alloc when no locked memory can be had.
    static SecretText fromUtf8(std::string_view utf8Text, LackingCharacters& unheld);

    SecretText(SecretText&& other) noexcept;
    // The password held so far is wiped.
    SecretText& operator=(SecretText&& other) noexcept;
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;

    TextView view() const {
        return TextView::ofBytes({reinterpret_cast<const char*>(bytes_.data()), size_});
    }
    operator TextView() const { return view(); }  // NOLINT: lent, never copied
    bool empty() const { return size_ == 0; }

  private:
    LockedBytes bytes_;
    std::size_t size_ = 0;  // the password's bytes; bytes_ may have room to spare
};

}  // namespace paylog
