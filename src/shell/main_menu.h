#pragma once
// The program's home screen: the banner, the sixteen commands, the status panel, the help
// line and the description of the highlighted command.
#include <array>
#include <string_view>

struct Program;

constexpr int MainMenuCommands = 16;

struct MainMenuEntry {
  std::string_view text;
  std::string_view description;
};

extern const std::array<MainMenuEntry, MainMenuCommands> MainMenuTable;

// Shows the menu and returns the chosen command, 1..16.
int MainMenu(Program& p);
void ShowStatus(Program& p);
