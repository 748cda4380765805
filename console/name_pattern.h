#pragma once
// The wildcard test of "listcmds".

// True when `name` matches `pattern`, comparing case-sensitively; "*" is the
// only special character. Without a "*" the pattern must equal the name. The
// text before the first "*" must begin the name; each later literal segment
// must occur in the name at or after the start of the previous segment's
// occurrence (the last segment is not tied to the end of the name). An empty
// pattern matches every name.
bool NameMatchesPattern(const char* name, const char* pattern);
