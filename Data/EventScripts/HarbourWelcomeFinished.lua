-- The end of the harbour's welcome: where to go next.
ShowInformationText("The pilot waits by the jetty, east of the town.", 5)
