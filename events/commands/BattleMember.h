#pragma once
// The member of the battle's group that the commands changing one monster act on: parameter 0
// of their line. A new line takes the member that one of these dialogs chose last.
#include <cstdint>

class QComboBox;
class TEvCmdSelector;
class TZynEventScriptList;
class TZynMonGroupItem;

// Fills List with Troop's members and sets Member: parameter 0 of the edited line, else the
// member chosen last. The dialog binds List to Member with Selector's MemberList.
void ShowBattleMember(TEvCmdSelector& selector, QComboBox* list, const TZynMonGroupItem* troop,
                      const TZynEventScriptList& lines, int32_t& member);
// On OK: the member the next new line takes, when its list stood for it.
void KeepBattleMember(TEvCmdSelector& selector, int32_t& member);
