-- Which collision categories touch. Each entry lists the categories it collides with; two
-- categories touch only when each lists the other. Names ignore case. Pickups touch each
-- other only to merge: the game never solves such a contact. Up to six categories
-- beyond the built-in ones may be added here.

categories =
{
	Player = { "World", "Character", "Pickup", "Grenade", "Trigger", "Barrier", "Ship" },
	Character = { "World", "Player", "Character", "Grenade", "Trigger", "Barrier", "Ship" },
	World = { "World", "Player", "Character", "CharacterNonCollide", "Pickup", "Grenade", "Dead", "Ship" },
	CharacterNonCollide = { "World", "Trigger", "Ship" },
	Pickup = { "World", "Player", "Pickup", "Ship" },
	Grenade = { "World", "Player", "Character", "Barrier", "Ship" },
	Dead = { "World", "Ship" },
	Trigger = { "Player", "Character", "CharacterNonCollide" },
	Barrier = { "Player", "Character", "Grenade" },
	-- Airship hulls: solid as the world, but told apart from it, so that what looks for
	-- rock can look past them.
	Ship = { "World", "Player", "Character", "CharacterNonCollide", "Pickup", "Grenade", "Dead", "Ship" },
}

defaultCategory = "World"
