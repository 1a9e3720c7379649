/*
 * Shares one set of name constants between the factory table and the drivers. The factory ignores
 * case when it looks up a requested name, but compares a driver's reported name with NANDOR
 * exactly, so a driver should report these constants rather than its own spelling.
 */
#pragma once

namespace Halvex::ModelNames {

// The model names the drivers report and the factory is asked for.
inline constexpr const char* SELBO = "Selbo";
inline constexpr const char* MORVIK = "Morvik";
inline constexpr const char* KESTRA = "Kestra";
inline constexpr const char* ARDEL2 = "Ardel2";
inline constexpr const char* QUILLO2 = "Quillo2";
inline constexpr const char* ARDEL3 = "Ardel3";
inline constexpr const char* QUILLO3 = "Quillo3";
inline constexpr const char* TRIONA = "Triona";
inline constexpr const char* PELMO = "Pelmo";
inline constexpr const char* TAVO = "Tavo";
inline constexpr const char* CORVAN = "Corvan";
inline constexpr const char* TESSIL = "Tessil";
inline constexpr const char* WENLO = "Wenlo";
inline constexpr const char* ARDEL = "Ardel";
inline constexpr const char* BROMIX = "Bromix";
inline constexpr const char* QUILLO = "Quillo";
inline constexpr const char* NANDOR = "Nandor";

} // namespace Halvex::ModelNames
