// A fixed-capacity text that encoders append to. It lives in the encoder's own
// process-wide area, so an encoder call never touches the heap. Capacities are
// chosen for the longest output; an append past the end is dropped rather than
// written out of bounds.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quen {

template <std::size_t Capacity>
class TextBuilder {
public:
    // Only the characters up to the terminator are ever written or read, so
    // the area is not cleared first: a builder costs nothing to make.
    TextBuilder() { chars_[0] = '\0'; }

    void clear()
    {
        length_ = 0;
        chars_[0] = '\0';
    }

    void push(int code)
    {
        if (length_ < Capacity) {
            chars_[length_++] = static_cast<char>(code & 0xFF);
            chars_[length_] = '\0';
        }
    }

    void append(std::string_view text)
    {
        for (const char c : text)
            push(static_cast<unsigned char>(c));
    }

    std::size_t size() const { return length_; }
    std::string_view view() const { return {chars_.data(), length_}; }
    char* data() { return chars_.data(); }
    unsigned char operator[](std::size_t i) const { return static_cast<unsigned char>(chars_[i]); }

private:
    std::array<char, Capacity + 1> chars_;
    std::size_t length_ = 0;
};

}  // namespace quen
