#pragma once

// Whether a book screen is open, for the states that wait while one is (the HUD holds back enabling the
// books' buttons). True from the entry to the exit of the book's open state, re-entries included.
bool isSpellBookOpen();
bool isPlantBookOpen();
