#pragma once

namespace eng::key {

// Physical key positions (USB usage numbers, the same as SDL's scancodes), so that game and
// developer code can name keys without including SDL.
inline constexpr int kCount = 512;

inline constexpr int Return = 40;
inline constexpr int Escape = 41;
inline constexpr int Backspace = 42;
inline constexpr int Tab = 43;
inline constexpr int Space = 44;
inline constexpr int Minus = 45;
inline constexpr int Equals = 46;
inline constexpr int Grave = 53;
inline constexpr int Home = 74;
inline constexpr int PageUp = 75;
inline constexpr int Delete = 76;
inline constexpr int End = 77;
inline constexpr int PageDown = 78;
inline constexpr int Right = 79;
inline constexpr int Left = 80;
inline constexpr int Down = 81;
inline constexpr int Up = 82;
inline constexpr int KeypadEnter = 88;
inline constexpr int LeftCtrl = 224;
inline constexpr int LeftShift = 225;
inline constexpr int LeftAlt = 226;
inline constexpr int RightCtrl = 228;
inline constexpr int RightShift = 229;
inline constexpr int RightAlt = 230;
inline constexpr int Back = 270;  // a phone's back key

// 'A'..'Z' (either case).
constexpr int letter(char c) { return (c >= 'a' && c <= 'z') ? 4 + (c - 'a') : (c >= 'A' && c <= 'Z') ? 4 + (c - 'A') : 0; }
// 0..9 on the main row.
constexpr int digit(int d) { return d == 0 ? 39 : (d >= 1 && d <= 9) ? 29 + d : 0; }
// F1..F12.
constexpr int function(int n) { return (n >= 1 && n <= 12) ? 57 + n : 0; }

}  // namespace eng::key
