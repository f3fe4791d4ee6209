// Golden files of recorded schedule primitives: one primitive a line, numbers compared loosely.
#pragma once

#include <string>
#include <vector>

#include "schedule/ScheduleTypes.h"

// One line per primitive: kind, layer, colour, points, then (texts) height, rotation,
// horizontal mode and the text in double quotes.
std::string DumpPrimitives(const std::vector<SchedulePrimitive>& items);

// UTF-8 of a UTF-16 text, for messages and golden files.
std::string Utf8(const std::u16string& str);

// Compares two dumps line by line as below; empty when they agree, else the first difference.
std::string CompareDumps(const std::string& expected, const std::string& actual,
                         const std::string& name = "dump");

// Compares the dump with the golden file KORVANE_TEST_DIR/golden/<name>.txt: numbers outside
// the quoted text may differ in their last digits, everything else must be equal. On a
// mismatch the dump is written to <name>.out in the working folder; with
// KORVANE_UPDATE_GOLDEN=1 the golden file is rewritten instead. Returns an empty text when
// they agree, else the first difference.
std::string CompareWithGolden(const std::string& name, const std::string& dump);
