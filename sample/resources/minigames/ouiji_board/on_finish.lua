-- The emptied board was clicked: a word, and the hall's board shows it has spoken.
showHint("puzzles/ouiji_board/hints/solved")
gotoState("manor.hall.mg_ouiji_board", "open")
