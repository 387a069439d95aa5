/*
 * Registers the vehicle-boarding command, which the windowless base class handles with just a code
 * and title.
 */
#include "events/commands/EvCmd10840.h"

#include "events/EventCommands.h"

namespace {

const TCommandDialogRegistration kEvCmd10840Registration(kCmdRideVehicle, &MakeCommandDialog<TFormEvCmd10840>);

}  // namespace

TFormEvCmd10840::TFormEvCmd10840(QWidget* owner) : TFormEvCmdNoWindow(owner, kCmdRideVehicle, "Entrer dans un véhicule")
{
}
