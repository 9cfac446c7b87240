#pragma once

// The objectNames of the player list's controls (frmPlayerList), for the window that names them
// and for whatever drives it by name.
namespace ovalbook::player_list_names {

inline constexpr char kPlayerList[] = "frmPlayerList";
inline constexpr char kFilter[] = "filterBox";
inline constexpr char kPlayers[] = "TreeView1";
inline constexpr char kCount[] = "Label1";
inline constexpr char kEdit[] = "Command2";
inline constexpr char kDelete[] = "Command3";
inline constexpr char kNew[] = "Command4";
inline constexpr char kClose[] = "Command1";

}  // namespace ovalbook::player_list_names
