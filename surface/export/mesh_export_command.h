#pragma once
// The "exportMesh FILE" command: writes the mesh of the frame as .obj, .ply
// or .stl, chosen by FILE's extension. The command checks the name at once;
// the file is written by WritePendingMeshExport once the frame's mesh is
// crawled and its normals computed, so a line given at start-up exports the
// first frame's mesh.

// Console command name.
extern const char kExportMeshCommandName[];

// Writes every file asked for since the last call, in order, from the mesh
// arrays (VtxCount vertices, TriCount indices), and prints the counts
// written and the full path, or why nothing was written. Called by the
// frame right after the world is drawn.
void WritePendingMeshExport();
