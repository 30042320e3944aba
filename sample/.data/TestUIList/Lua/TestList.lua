-- The UI test list that TestUIList runs once in the game's Lua state. Developers replace it with their own checks;
-- this one only counts its runs.
TestListRuns = (TestListRuns or 0) + 1
