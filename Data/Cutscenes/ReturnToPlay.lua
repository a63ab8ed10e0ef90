-- Run when a cutscene's last event is over: back to play.
ReturnToGame()
