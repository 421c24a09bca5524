#pragma once

// The application's name: window and message-box title, and the settings store's key.
inline constexpr char app_name[] = "QVX ISP";
