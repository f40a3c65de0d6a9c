/*
 * Answers a score's reads with values set in public fields or through Put, and logs each read made
 * through the interfaces. ScoreSources hands one CallLog to its members, which keep a reference to
 * it, so the log must outlive them. Register then publishes views built on pointers to those same
 * members.
 */
#include "ScoreSources.h"

#include "HostModuleView.h"
#include "ItemData.h"
#include "host/HostKeys.h"

namespace hostsim {

int Delvehall::GetScore() {
    m_calls.Add("IDelvehall::GetScore");
    return score;
}

PetObject::PetObject(uint64_t petGuid, const std::string& name) : guid(petGuid) {
    item_data::CopyGbkText(reinterpret_cast<char*>(info + pet_info::NAME), pet_info::NAME_SIZE, name.c_str());
}

IPetObject* PetData::GetPet(int slot, int reserved) {
    m_calls.Add("IPetData::GetPet", Args(slot, reserved));
    auto found = m_pets.find(slot);
    return found == m_pets.end() ? nullptr : found->second.get();
}

IHostItem* PetData::GetPetEquip(int slot, int index) {
    m_calls.Add("IPetData::GetPetEquip", Args(slot, index));
    // The pair has to match exactly, and the slot need not hold a pet in m_pets.
    auto found = equipment.find({slot, index});
    return found == equipment.end() ? nullptr : found->second;
}

PetObject& PetData::Put(int slot, uint64_t guid, const std::string& name) {
    auto& pet = m_pets[slot];
    // The assignment destroys the slot's former pet, so pointers and references to it from an
    // earlier GetPet or Put dangle.
    pet = std::make_unique<PetObject>(guid, name);
    return *pet;
}

ScoreSources::ScoreSources(CallLog& calls)
    : source1(calls, "IBaseScoreSource1::GetValue"),
      source2(calls, "IBaseScoreSource2::GetValue"),
      source3(calls, "IBaseScoreSource3::GetValue"),
      delvehall(calls),
      pets(calls) {}

void ScoreSources::Register(Registry& registry) {
    registry.Put(HOSTKEY_BASE_SCORE_1, PlainView<IBaseScoreSource1>(&source1));
    registry.Put(HOSTKEY_BASE_SCORE_2, PlainView<IBaseScoreSource2>(&source2));
    registry.Put(HOSTKEY_BASE_SCORE_3, PlainView<IBaseScoreSource3>(&source3));
    registry.Put(HOSTKEY_DELVEHALL, PlainView<IDelvehall>(&delvehall));
    registry.Put(HOSTKEY_PET_DATA, PlainView<IPetData>(&pets));
}

}  // namespace hostsim
