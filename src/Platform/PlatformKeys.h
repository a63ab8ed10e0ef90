#pragma once
// Virtual-key codes: the key identities that key messages carry (wParam of KeyDown and
// KeyUp). Letters are their upper-case ASCII code ('A' to 'Z'), the digit row its ASCII
// digit ('0' to '9').

#include <cstdint>

namespace VirtualKey
{
constexpr uint32_t Back = 0x08;
constexpr uint32_t Tab = 0x09;
constexpr uint32_t Return = 0x0D;
constexpr uint32_t Shift = 0x10;
constexpr uint32_t Control = 0x11;
constexpr uint32_t Menu = 0x12; // Alt
constexpr uint32_t Pause = 0x13;
constexpr uint32_t Capital = 0x14;
constexpr uint32_t Escape = 0x1B;
constexpr uint32_t Space = 0x20;
constexpr uint32_t Prior = 0x21; // Page Up
constexpr uint32_t Next = 0x22;  // Page Down
constexpr uint32_t End = 0x23;
constexpr uint32_t Home = 0x24;
constexpr uint32_t Left = 0x25;
constexpr uint32_t Up = 0x26;
constexpr uint32_t Right = 0x27;
constexpr uint32_t Down = 0x28;
constexpr uint32_t PrintScreen = 0x2C;
constexpr uint32_t Insert = 0x2D;
constexpr uint32_t Delete = 0x2E;
constexpr uint32_t Digit0 = 0x30;
constexpr uint32_t LetterA = 0x41;
constexpr uint32_t LeftSystem = 0x5B;
constexpr uint32_t RightSystem = 0x5C;
constexpr uint32_t Applications = 0x5D;
constexpr uint32_t Numpad0 = 0x60;
constexpr uint32_t Multiply = 0x6A;
constexpr uint32_t Add = 0x6B;
constexpr uint32_t Subtract = 0x6D;
constexpr uint32_t Decimal = 0x6E;
constexpr uint32_t Divide = 0x6F;
constexpr uint32_t F1 = 0x70;
constexpr uint32_t NumLock = 0x90;
constexpr uint32_t ScrollLock = 0x91;
constexpr uint32_t Oem1 = 0xBA;     // ;:
constexpr uint32_t OemPlus = 0xBB;  // =+
constexpr uint32_t OemComma = 0xBC; // ,<
constexpr uint32_t OemMinus = 0xBD; // -_
constexpr uint32_t OemPeriod = 0xBE; // .>
constexpr uint32_t Oem2 = 0xBF;     // /?
constexpr uint32_t Oem3 = 0xC0;     // `~
constexpr uint32_t Oem4 = 0xDB;     // [{
constexpr uint32_t Oem5 = 0xDC;     // \|
constexpr uint32_t Oem6 = 0xDD;     // ]}
constexpr uint32_t Oem7 = 0xDE;     // '"
constexpr uint32_t Oem102 = 0xE2;   // the extra key beside left Shift
constexpr uint32_t NoMapping = 0xFF; // a key without a code of its own

// Key message lParam: bits 16-23 hold the scan code, bit 24 the extended-key flag.
constexpr uint32_t ExtendedKeyFlag = 0x1000000;
constexpr uint32_t RightShiftScanCode = 0x36;
constexpr uint32_t LeftShiftScanCode = 0x2A;
} // namespace VirtualKey
