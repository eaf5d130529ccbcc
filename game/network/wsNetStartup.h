// Start and stop of the network layer: the socket transport installed in the transport holder.
#pragma once

class netShimBackend;
class wsWinsockTransport;

/// Installs the socket transport over POSIX sockets (through the fault shim when SF_NET_SHIM is set);
/// false only when sockets cannot start.
bool wsNetStartup();
/// Closes every socket, then deletes the transport (joining its threads) and puts the do-nothing one
/// back. Call it outside the engine lock.
void wsNetShutdown();
/// The installed socket transport, null before the start-up and after the shutdown.
wsWinsockTransport* wsNetInstalledTransport();
/// The fault shim under the installed transport, null when SF_NET_SHIM did not ask for one.
netShimBackend* wsNetInstalledShim();
