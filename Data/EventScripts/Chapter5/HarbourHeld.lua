-- Both raiders beaten: the harbour holds, and its own danger returns.
ShowInformationText("The raiders are beaten. The harbour holds.", 6)
