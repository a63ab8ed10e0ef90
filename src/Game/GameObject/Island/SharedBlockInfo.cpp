#include "Game/GameObject/Island/SharedBlockInfo.h"

SharedBlockInfo::SharedBlockInfo(uint8_t type, bool isBackground, ScriptTableAccessor& table)
    : m_type(type), m_isBackground(isBackground)
{
    // The entry of a type is found by the type's name, which the block-type table gives;
    // until it exists every record keeps its defaults.
    (void)table;
}
