-- Test event: craters of the current area close again, one in twenty passes.
StartBlockHealBlockProcessor(0.05)
