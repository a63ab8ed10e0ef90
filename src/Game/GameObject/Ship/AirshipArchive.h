#pragma once
// A ship's archive properties after the grid's: ShipWaitingAtDock, ShipAnchored, the
// SingleIslandStampRenderObject record, Faction and ShipDockId (see Airship for their
// bytes). The ship's operations of the same names forward here; a property that is not
// the ship's own answers false and goes to the grid.

#include "Game/GameObject/SerialProperty.h"

class Airship;
class InputArchive;
class OutputArchive;

class AirshipArchive
{
public:
    explicit AirshipArchive(Airship& ship) : m_ship(ship) {}
    AirshipArchive(const AirshipArchive&) = delete;
    AirshipArchive& operator=(const AirshipArchive&) = delete;

    void RegisterProperties();
    bool SerializeProperty(OutputArchive& archive, SerialProperty property);
    bool UnserializeProperty(InputArchive& archive, SerialProperty property);

private:
    // The SingleIslandStampRenderObject record: a ship with a stamp is drawn through a new
    // stamp render object, whose stamp is loaded at the ship's place without stamping.
    void ReadStampRecord(InputArchive& archive);

    Airship& m_ship;
};
