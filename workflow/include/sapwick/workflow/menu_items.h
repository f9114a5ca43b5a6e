// Indexes of the main window's menu items, by which the commands and the window address them.
#pragma once

namespace sapwick::menu_item {

inline constexpr int kOpen = 1;
inline constexpr int kSave = 2;
inline constexpr int kLanguage = 3;
inline constexpr int kRussian = 4;
inline constexpr int kEnglish = 5;
inline constexpr int kReplaceOriginal = 7;
inline constexpr int kAskEachFile = 8;
inline constexpr int kPrefixOpt = 9;
inline constexpr int kOtherFolder = 10;
inline constexpr int kMaximum = 12;
inline constexpr int kApproximate = 13;
inline constexpr int kClean = 14;
inline constexpr int kHelp = 16;
inline constexpr int kAbout = 17;

}  // namespace sapwick::menu_item
