#pragma once
// An inventory's chunk of the save game: Save writes it and Load replaces the contents
// from it (see Inventory for the layout and what a damaged chunk does).

class Inventory;
class InputArchive;
class OutputArchive;

class InventoryArchive
{
public:
    explicit InventoryArchive(Inventory& inventory) : m_inventory(inventory) {}
    InventoryArchive(const InventoryArchive&) = delete;
    InventoryArchive& operator=(const InventoryArchive&) = delete;

    void Save(OutputArchive& archive) const;
    // False for a chunk holding a reference no writer makes (see Inventory::Load).
    bool Load(InputArchive& archive);

private:
    Inventory& m_inventory;
};
