#pragma once
// The program's version, major.minor.patch.build; the about box shows it and
// the update check compares packages with it.
inline constexpr char kAppVersion[] = "1.2.3.9046";
