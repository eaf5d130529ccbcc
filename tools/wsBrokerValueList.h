// Property nodes to vectors of broker values and back, in the nodes' order: how the editors hand a
// record's fields or a behaviour's properties to the parameter window.
#pragma once
#include <vector>

#include "engine/core/enBrokerValue.h"

class enXmlNode;

/// The values of the node's property children, in order, each named by its "N" attribute; children
/// that are no property element are skipped.
std::vector<enBrokerValue> wsReadBrokerValues(const enXmlNode* node);
/// A new node named "Broker" with one property element per value (every group, "__IGNORE" mode 0).
enXmlNode* wsWriteBrokerValues(const std::vector<enBrokerValue>& values);
