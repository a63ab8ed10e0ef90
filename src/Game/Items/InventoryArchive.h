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
    void Load(InputArchive& archive);

private:
    Inventory& m_inventory;
};
