#pragma once

class OptionByteEngine;
class SerialLink;

// Wires the information read of the link to the option-byte computation: the panel's bytes
// for the host-side byte, and the decoding of what the chip reported. Both must outlive the
// link's use.
void wire_option_bytes(SerialLink &link, OptionByteEngine &engine);
