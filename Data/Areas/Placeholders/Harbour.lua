-- Stands in for the area's descriptor until areas are generated from their files.
areaName = "Harbour"
