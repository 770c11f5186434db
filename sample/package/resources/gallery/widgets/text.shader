{"name": "Sample/Text To Texture", "properties": {"_MainTex": null}}
