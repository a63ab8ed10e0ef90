#pragma once
// The gas a ship's hull carries: every update the hull's cells mark the current area's gas
// lattice as blocked or enclosed, the gas follows the hull as it moves, and each hull cell
// keeps the amount it holds in the ship's per-cell gas array, written back into a new
// area. A new ship clears the area's gas from its hull first. The ship's ExchangeGas
// forwards here (see Airship).

#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <utility>

class Airship;

class AirshipGas
{
public:
    // The updates in which a new ship clears the area's gas from its hull, and in which the
    // carried gas is written back (after an area transition as well).
    static constexpr int32_t GasFrames = 2;

    explicit AirshipGas(Airship& ship) : m_ship(ship) {}
    AirshipGas(const AirshipGas&) = delete;
    AirshipGas& operator=(const AirshipGas&) = delete;

    // The exchange with the current area's gas grid (nothing without one).
    void ExchangeGas();
    int32_t GetGasClearFrames() const { return m_gasClearFrames; }
    int32_t GetGasRestoreFrames() const { return m_gasRestoreFrames; }
    // The carried gas is written into the new area again.
    void OnAreaTransition() { m_gasRestoreFrames = GasFrames; }

private:
    Airship& m_ship;
    int32_t m_gasClearFrames = GasFrames;
    int32_t m_gasRestoreFrames = GasFrames;
    // The gas amounts the hull carries into lattice cells this update, applied after the
    // walk so that no cell reads a value written in the same walk.
    Vector<std::pair<int32_t, float>> m_gasMoves;
    // The raster kind of every hull cell in the exchange, and the blocking kinds of the two
    // gas rows under one hull row.
    Vector<uint8_t> m_gasKinds;
    Vector<int32_t> m_gasRowBlocking;
};
