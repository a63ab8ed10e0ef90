-- The item catalogue: one table per item in ItemList, each naming its item type in
-- "objectType" and its item in "name", with the keys of its type.
ItemList =
{
}
