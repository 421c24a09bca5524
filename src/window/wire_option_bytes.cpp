/*
 * Points the link's two option-byte hooks at the engine, which each hook reads at call time.
 */
#include "window/wire_option_bytes.h"
#include "options/option_byte_engine.h"
#include "serial/serial_link.h"

void wire_option_bytes(SerialLink &link, OptionByteEngine &engine)
{
    // Recomputes, then gives the link only the first byte.
    link.hooks.calculate_option_bytes = [&engine] {
        engine.calculate_option_bytes();
        return engine.OptionBytes[0];
    };
    link.hooks.decode_chip_option_bytes = [&engine] { engine.decode_chip_option_bytes(); };
}
