{"name": "Sample/Glow", "properties": {"_GlowSize": 6, "_GlowSoft": 0.7}}
