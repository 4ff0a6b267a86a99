// Code 128 symbol characters: the values with a meaning of their own, and the
// bar and space widths, in modules, of every value: 0 to 105 are six elements
// (bar, space, bar, space, bar, space; 11 modules), the stop 106 seven (13
// modules). Shared by the encoders of both fonts and by whatever draws a
// Code 128 symbol.
#pragma once

#include <array>
#include <string_view>

namespace quen::code128 {

// Values 0 to 95 are characters in sets A and B (and 0 to 99 digit pairs in
// set C); these follow them. Code B is FNC4 in set B, Code A FNC4 in set A.
inline constexpr int kValueFnc2 = 97;
inline constexpr int kValueCodeC = 99;
inline constexpr int kValueCodeB = 100;
inline constexpr int kValueCodeA = 101;
inline constexpr int kValueFnc1 = 102;
inline constexpr int kValueStartA = 103;
inline constexpr int kValueStartB = 104;
inline constexpr int kValueStartC = 105;
inline constexpr int kStopValue = 106;

inline constexpr std::array<std::string_view, kStopValue + 1> kWidthPatterns = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",  //   0
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",  //  10
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",  //  20
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",  //  30
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",  //  40
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",  //  50
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",  //  60
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",  //  70
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",  //  80
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",  //  90
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",                              // 100
};

}  // namespace quen::code128
