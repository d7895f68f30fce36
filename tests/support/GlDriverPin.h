#pragma once

// Keeps the OpenGL driver libraries that are loaded now in memory until the process ends. Closing
// the last X display unloads Mesa's driver, and the leak checker then meets the driver's own
// leftovers with no module to name them by, so its suppressions cannot match. Call it after drawing.
void pinGlDriverLibraries();
