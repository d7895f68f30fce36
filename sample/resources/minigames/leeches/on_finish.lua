-- The tablecloth is rolled up: the table at the well is clear.
gotoState("village.well.mg_leeches", "clear")
