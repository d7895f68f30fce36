-- A move to the apothecary, then a message, in one run: the message comes first.
gotoLocation("village.apothecary")
showMessageDialog("dialogs/test")
