#pragma once

#include <array>
#include <string_view>

namespace ovalbook {

// The nine tables, in the order their sections appear in a database file.
enum class TableKind {
  Players,
  Scorecards,
  Matches,
  Teams,
  Clubs,
  Grades,
  Grounds,
  SpecialEvents,
  Dictionary,
};

struct TableInfo {
  TableKind kind;
  std::string_view extension;  // working file name is workingBase + extension
  int slotLength;              // distance between records in working files and sections
  int recordLength;            // bytes actually written per record
};

inline constexpr std::array<TableInfo, 9> kTables{{
    {TableKind::Players, ".pla", 200, 192},
    {TableKind::Scorecards, ".sco", 700, 700},
    {TableKind::Matches, ".mat", 200, 151},
    {TableKind::Teams, ".te1", 150, 132},
    {TableKind::Clubs, ".clu", 300, 255},
    {TableKind::Grades, ".gra", 200, 155},
    {TableKind::Grounds, ".gnd", 200, 155},
    {TableKind::SpecialEvents, ".spc", 21, 21},
    {TableKind::Dictionary, ".dic", 200, 103},
}};

constexpr const TableInfo& tableInfo(TableKind kind) {
  return kTables[static_cast<int>(kind)];
}

}  // namespace ovalbook
