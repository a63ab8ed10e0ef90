-- Test event: meat and blubber rot back into dirt.
StartMeatToDirtBlockProcessing()
