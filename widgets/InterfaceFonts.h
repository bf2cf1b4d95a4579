#pragma once
// The interface font family "OmbraSans" comes from the program's resources.

// Adds the Light, Regular and SemiBold faces and makes "OmbraSans" resolve to
// them. Returns false (and logs) when a face could not be added.
bool registerInterfaceFonts();
