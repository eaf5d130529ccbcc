// Start and stop of the network layer and its transport.
#pragma once

/// Starts the socket layer and installs the transport; false only when sockets cannot start.
bool wsNetStartup();
void wsNetShutdown();
