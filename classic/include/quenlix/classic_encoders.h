// The classic plug-in's own variants of the dedicated-font encoders. Each
// takes one zero-terminated 8-bit text and returns a pointer to its own
// result area, valid until its next call; they share the character tables and
// check-digit rules of the encoders they vary.
//
// Every variant starts from the trimmed text: the input without its leading
// and trailing spaces (code 32 only). They work on at most the first
// kMaxInput characters of their input, as many as the handler passes, and
// their result areas hold the whole result of any such input.
#pragma once

#include <cstddef>

namespace quen::classic {

inline constexpr std::size_t kMaxInput = 255;
// Start, data, check character, stop: Code 39 with check, POSTNET and MSI
// need three characters more than their input.
inline constexpr std::size_t kMaxResult = kMaxInput + 3;

inline constexpr char kCode39StartStop = '!';

// The message ClassicEAN8 writes to standard output when it refuses a text.
inline constexpr const char* kEan8DigitCountMessage =
    "Cannot process; you MUST enter a 7 digit NUMBER for this type of barcode. Do not use any spaces or dashes.";

}  // namespace quen::classic

// "!", the trimmed text upper-cased with each space as "=", "!". No character
// is dropped or checked.
char* ClassicCode39(const char* input);

// "!", the valid Code 39 characters of the trimmed text upper-cased (space as
// "="), the modulo-43 check character, "!". Other characters are dropped.
char* ClassicCode39Mod43(const char* input);

// "(", the digits, the check digit, ")": the text of Quenlix_Postnet.
char* ClassicPostnet(const char* input);

// "(", four digits in set A, "*", three digits and the check digit in set C,
// "(", a space. Refuses every digit count other than seven: writes
// kEan8DigitCountMessage to standard output and returns a null pointer.
char* ClassicEAN8(const char* input);

// The EAN-13 symbol of the first twelve digits (or of all of them when there
// are fewer), the add-on where the digit count has one, a space.
char* ClassicEAN13(const char* input);

// The UPC-A symbol of the first eleven digits (or of all of them when there
// are fewer, cut where the check digit falls), the add-on where the digit
// count has one, a space.
char* ClassicUPCa(const char* input);

// "(", the digits, the MSI check digit with positions counted from the left,
// ")".
char* ClassicMSI(const char* input);
