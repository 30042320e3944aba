"""The sample's hero: a young traveller, 1.75 m tall, who faces +z. Limbs are modelled on the right and mirrored."""
