#pragma once
// The selected SurfObj: the one the mouse and the shaping commands act on.
// While one is selected its motion pauses (it keeps its velocity, and pairs
// with it are not pushed), so it stays where the user put it.

// The index of the selected SurfObj, or -1 when none is.
int SelectedSurfObj();
// Selects SurfObj `index` (within the array); false, and the selection as it
// was, when there is no such SurfObj.
bool SelectSurfObj(int index);
// Selects none.
void ClearSurfObjSelection();
// Keeps the selection on the same SurfObj after SurfObj `index` was removed:
// none when that was the selected one, one lower when it was before it.
void FollowSurfObjRemoved(int index);
// Drops a selection that the array no longer holds (after it was replaced).
void FollowSurfObjArrayResized();
