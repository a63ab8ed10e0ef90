-- Which collision categories touch. Each entry lists the categories it collides with; two
-- categories touch only when each lists the other. Names ignore case. Pickups touch each
-- other only to merge: the game never solves such a contact. Up to six categories
-- beyond the built-in ones may be added here.

categories =
{
	Player = { "World", "Character", "Pickup", "Grenade", "Trigger", "Barrier" },
	Character = { "World", "Player", "Character", "Grenade", "Trigger", "Barrier" },
	World = { "World", "Player", "Character", "CharacterNonCollide", "Pickup", "Grenade", "Dead" },
	CharacterNonCollide = { "World", "Trigger" },
	Pickup = { "World", "Player", "Pickup" },
	Grenade = { "World", "Player", "Character", "Barrier" },
	Dead = { "World" },
	Trigger = { "Player", "Character", "CharacterNonCollide" },
	Barrier = { "Player", "Character", "Grenade" },
}

defaultCategory = "World"
