#pragma once

// Fixtures for the sample village's story gates: each sets, in the running game's data, the records the
// village's location scripts read, as the story would have left them, so that a test can walk into a
// location past its gates without playing the steps before. The scripts read the gates as the player
// walks in: set them before walking into the location they open. Each does nothing without game data.
namespace StoryFixtures
{
// The cemetery gate solved: the graveyard's inner objects show.
void openCemeteryGate();
// The skulls obey, reward taken: the well learns its names as the player walks in.
void solveSkullsObey();
// The gate open, the circle's shapes drawn and the spirits found: the altar of banish spirits shows.
void openBanishing();
// Graveyard grease mixed: its record finished, the mortar on to the spirit-revealing mixture and the
// mixture's spell book page taught, as the potion's finish leaves them.
void mixGraveyardGrease();
// The same for the spirit-revealing mixture after the grease: the mortar offers the aconite antidote.
void mixSpiritRevealingMixture();
// Every minigame of the village finished, the reveal-spirits sweep included: the carriage at the well
// opens the manor.
void solveVillage();
}
