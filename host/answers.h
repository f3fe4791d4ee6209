// The grammar of the host's lines: commands, prompt answers and dialog commands.
//
// Every prompt takes a blank line as Enter and "*CANCEL*" (any letter case, blanks around it) as
// Esc. Points are "x,y" or "x,y,z" (decimal numbers, blanks allowed around each). Selection
// lines are "ALL", "W x1,y1 x2,y2" (window), "C x1,y1 x2,y2" (crossing) and "H handle..."
// (hexadecimal); dialog commands are "DLG CLICK id", "DLG SET id text", "DLG CHECK id 0|1",
// "DLG COMBO id index", "DLG SELECT id row...", "DLG KEY ESC|ENTER|TAB", "DLG CLOSE",
// "DLG ROWS id" and "DLG TEXT id". Keywords in any letter case.
//
//   auto p = cadhost::parsePoint("10,20");              // {10, 20, 0}
//   auto s = cadhost::parseSelectionLine("C 0,0 5,5");  // a crossing window
//   auto d = cadhost::parseDialogCommand("DLG SET 1015 50");
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <arx_host.h>
#include <dialog_driver.h>

#include "status.h"

namespace cadhost {

enum class LineKind { kText, kEnter, kCancel };
LineKind classifyLine(std::string_view line);

// nullopt for anything but "x,y" or "x,y,z", including infinities and NaN.
std::optional<arxhost::Point3> parsePoint(std::string_view text);

// One line of a selection answer (not the blank line that ends it).
Result<arxhost::SelectionLine> parseSelectionLine(std::string_view text);

// True when the first word is "DLG" (any letter case).
bool isDialogCommand(std::string_view line);
// A "DLG ..." line; an error naming the line when it is not a well-formed dialog command.
Result<uidriver::DialogCommand> parseDialogCommand(std::string_view line);

// The line as an answer to a prompt that expects `expect` (echo not set).
arxhost::Answer answerOf(std::string_view line, arxhost::Expect expect);
// The line as an answer queued for a modal dialog.
uidriver::DialogAnswer dialogAnswerOf(std::string line);

// Input quoted in echoes and messages: at most a few hundred bytes, cut at a character
// boundary with "..." after it.
std::string cutInput(std::string_view line);

}  // namespace cadhost
