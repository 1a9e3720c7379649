# Two folders that may each include the other.
set(arrows "left: right" "right: left")
set(qt_folders "")
