-- The way to the harbour is safe: its pilot, the next step of the road, offers his job when
-- he is talked to.
ShowInformationText("The way east is safe. In the harbour, they say, the pilot always needs a hand.", 6)
