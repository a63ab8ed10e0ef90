-- The harbour's pilot: while his quest is in progress he sits at the control panel of the
-- tug he stands beside; otherwise he stands on the jetty.
objectType = "SimpleActionNPCAI"
