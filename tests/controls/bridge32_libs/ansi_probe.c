// Exports a function only under its "A"-suffixed name.
int ProbeA(int value);
int ProbeA(int value) { return value * 3; }
