// Scene-like element trees and their XML text, of any size, for tests and benchmarks.
#pragma once
#include <cstddef>
#include <string>

class enXmlNode;

namespace sfTest {

/// A "Scene" root with EGG records of property elements ("V" with N, T, V), grown until its text
/// holds at least the given bytes. The caller owns the tree.
enXmlNode* makeSceneTree(size_t approximateBytes);
/// A "Game" root with a "Broker" of property values of every packed type, sized like a player file.
enXmlNode* makeProfileTree(int values);

}  // namespace sfTest
