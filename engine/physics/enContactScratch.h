// The physics manager's working copy of the contact array: classification and order before the stages.
#pragma once
#include <vector>

class enContact;
class enContactList;

class enContactScratch {
public:
    /// Classifies the contacts with the threshold, then sorts them by time value.
    void prepare(enContactList& list, float threshold);

    std::vector<enContact*>& contacts() { return m_contacts; }

private:
    std::vector<enContact*> m_contacts;
};
